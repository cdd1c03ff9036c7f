#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Game
{

// Writes YAML in block form, in one fixed layout:
//
//     key: value
//     map:
//       key: value
//     list:
//     - item
//     - key: value
//       other: value
//     - - 1
//       - 2
//     empty: []
//
// A mapping under a key is indented by two; a sequence under a key stands at the key's own
// indentation; a collection in a sequence starts on the item's line. Collections are opened and
// closed around their contents; one that ends up without any is written as [] or {}.
class YamlEmitter
{
public:
    void BeginMap() { Open(Kind::Map); }
    void EndMap() { Close(); }
    void BeginSeq() { Open(Kind::Seq); }
    void EndSeq() { Close(); }

    // The next key of the open mapping, a text.
    void Key(std::string_view text);
    // A value: after a key, as an item of the open sequence, or as the document.
    void Text(std::string_view text);
    // A value written exactly as given (numbers, direction names).
    void Plain(std::string_view formatted);

    // The document; every collection must be closed.
    std::string Take();

    // The text as a scalar: plain when it reads back as the same text, else double-quoted with
    // escapes. Texts that plain would turn into a null, a truth value or a number are quoted.
    static std::string Scalar(std::string_view text);

private:
    enum class Kind
    {
        Map,
        Seq,
    };
    // Where a value goes: at the start of the document, after "key:", or after "- ".
    enum class Slot
    {
        Root,
        AfterKey,
        AfterDash,
        AfterLongKey,
    };
    struct Frame
    {
        Kind kind;
        Slot slot;
        // Of its keys or dashes.
        std::size_t indent;
        std::size_t count = 0;
        bool keyPending = false;
        // The pending key was written in the explicit form.
        bool longKey = false;
    };

    struct Place
    {
        Slot slot;
        // Of the key or dash before the value.
        std::size_t indent;
    };

    Place Enter();
    void Open(Kind kind);
    void Close();
    // Starts the line of the next entry of the frame.
    void StartEntry(Frame& frame);
    void Indent(std::size_t indent) { _out.append(indent, ' '); }

    std::string _out;
    std::vector<Frame> _open;
};

} // namespace Core::Game
