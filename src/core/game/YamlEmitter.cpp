/*
 * Turns a sequence of Key, value, Begin and End calls into YAML text, appended to _out as the
 * calls arrive. _open is the stack of unfinished collections, and its top decides where the next
 * piece goes: Enter asks it for the place of a value, StartEntry begins its next line, and Open
 * and Close push and pop it. Calls that would break the structure, such as a value in a mapping
 * without a key, throw std::logic_error. Texts pass through Scalar, which picks the plain or the
 * quoted form; Plain writes what it is given unchecked.
 */
#include "core/game/YamlEmitter.h"

#include "core/game/YamlScalars.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Core::Game
{

namespace
{

// Simple keys longer than this are written in the explicit form ("? key"), which readers
// accept at any length.
constexpr std::size_t LongestSimpleKey = 1000;

// An empty text is not listed, because IsPlainSafe rejects it before this runs.
bool IsNullWord(std::string_view text)
{
    return text == "~" || text == "null" || text == "Null" || text == "NULL";
}

bool IsBoolWord(std::string_view text)
{
    // Spelled out instead of compared without case, so that a mix such as "yEs" stays plain.
    static constexpr std::array<std::string_view, 22> Words{
        "y",    "Y",    "yes",   "Yes",   "YES",   "n",  "N",  "no", "No",  "NO",  "true",
        "True", "TRUE", "false", "False", "FALSE", "on", "On", "ON", "off", "Off", "OFF"};
    for (std::string_view word : Words)
        if (word == text)
            return true;
    return false;
}

// Texts that a plain scalar would turn into a null, a truth value or a number.
bool LooksLikeOtherType(std::string_view text)
{
    if (IsNullWord(text) || IsBoolWord(text))
        return true;
    double number = 0.0;
    // The number itself is dropped; only whether the whole text parses counts.
    if (YamlScalars::ParseDouble(text, number))
        return true;
    // Hexadecimal and octal integers of YAML 1.1 and 1.2.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // The decimal parser stops at the "x" of "0x1F" and so misses it. Two characters decide, after
    // the sign: "-017" and "0o17" match, and so does "0xyz", which merely gets quotes it could do
    // without.
    return digits.size() > 1 && digits[0] == '0' &&
           (digits[1] == 'x' || digits[1] == 'o' || (digits[1] >= '0' && digits[1] <= '7'));
}

// Characters YAML does not let stand as they are: controls, C1 controls, the byte order mark
// and the Unicode line and paragraph separators.
bool NeedsEscape(std::uint32_t code)
{
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F) || code == 0xFEFF ||
           code == 0x2028 || code == 0x2029;
}

// Lets a text stand without quotes only if it passes every test below; a false answer costs no
// more than a pair of quotes. The empty test must come first, since front() and back() need a
// character.
bool IsPlainSafe(std::string_view text)
{
    if (text.empty() || LooksLikeOtherType(text))
        return false;
    // Outer spaces would be trimmed on reading, a final colon would make the text a key, and "..."
    // can end the document.
    if (text.front() == ' ' || text.back() == ' ' || text.back() == ':' || text.starts_with("..."))
        return false;
    // Characters with a meaning at the start of a value. The leading "-" also covers "---", and
    // "-abc" is quoted along with it.
    if (std::string_view("-?:,[]{}#&*!|>'\"%@`").find(text.front()) != std::string_view::npos)
        return false;
    // Inside a text, ": " separates key from value and " #" begins a comment, while "a:b" and
    // "a#b" are harmless.
    if (text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < text.size();)
    {
        // Line breaks and tabs are refused here too, being below 0x20, as is broken UTF-8.
        auto [code, length] = YamlScalars::DecodeUtf8(text, i);
        if (length == 0 || NeedsEscape(code))
            return false;
        i += length;
    }
    return true;
}

std::string Hex(std::uint32_t value, int digits)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string result;
    // Goes from the highest digit down, which keeps leading zeros: Hex(0x7, 2) takes shifts 4 and
    // 0 and gives "07".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        result += Digits[(value >> shift) & 0xFu];
    return result;
}

std::string DoubleQuoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();)
    {
        auto [code, length] = YamlScalars::DecodeUtf8(text, i);
        if (length == 0)
        {
            // A broken byte is kept as the character of its value.
            out += "\\x" + Hex(static_cast<unsigned char>(text[i]), 2);
            // One byte only, so that the bytes after it are decoded afresh.
            ++i;
            continue;
        }
        switch (code)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (code < 0x100 && NeedsEscape(code))
                out += "\\x" + Hex(code, 2);
            else if (NeedsEscape(code))
                out += "\\u" + Hex(code, 4);
            else
                out.append(text.substr(i, length));
            break;
        }
        i += length;
    }
    out += '"';
    return out;
}

} // namespace

std::string YamlEmitter::Scalar(std::string_view text)
{
    return IsPlainSafe(text) ? std::string(text) : DoubleQuoted(text);
}

// The line break after "key:" waits until the first entry, because Close writes an empty
// collection on the key's own line as "key: []".
void YamlEmitter::StartEntry(Frame& frame)
{
    bool first = frame.count++ == 0;
    if (first && (frame.slot == Slot::AfterKey || frame.slot == Slot::AfterLongKey))
        _out += '\n';
    // The first entry of a collection in a sequence goes on the item's line.
    if (!first || frame.slot != Slot::AfterDash)
        Indent(frame.indent);
}

// Claims the spot for one value, using up the pending key or writing the dash of a sequence item.
// The Place is returned by value, so it outlives the growth of _open when Open pushes a frame.
YamlEmitter::Place YamlEmitter::Enter()
{
    if (_open.empty())
        return {Slot::Root, 0};
    Frame& frame = _open.back();
    if (frame.kind == Kind::Map)
    {
        if (!frame.keyPending)
            throw std::logic_error("a value in a mapping needs a key first");
        frame.keyPending = false;
        return {frame.longKey ? Slot::AfterLongKey : Slot::AfterKey, frame.indent};
    }
    StartEntry(frame);
    _out += "- ";
    return {Slot::AfterDash, frame.indent};
}

void YamlEmitter::Key(std::string_view text)
{
    if (_open.empty() || _open.back().kind != Kind::Map || _open.back().keyPending)
        throw std::logic_error("a key belongs in a mapping, before its value");
    Frame& frame = _open.back();
    StartEntry(frame);
    // Measured below after quoting, in bytes, since that is the length a reader meets.
    std::string key = Scalar(text);
    frame.keyPending = true;
    frame.longKey = key.size() > LongestSimpleKey;
    if (!frame.longKey)
    {
        _out += key + ":";
        return;
    }
    // The explicit form takes two lines, "? key" and then ":", both at the mapping's indentation.
    _out += "? " + key + "\n";
    Indent(frame.indent);
    _out += ":";
}

void YamlEmitter::Plain(std::string_view formatted)
{
    Place place = Enter();
    // Key ends with a bare colon, since a nested collection may break the line there. A dash
    // already brings its space, and the root needs none.
    if (place.slot == Slot::AfterKey || place.slot == Slot::AfterLongKey)
        _out += ' ';
    _out.append(formatted);
    _out += '\n';
}

void YamlEmitter::Text(std::string_view text)
{
    Plain(Scalar(text));
}

void YamlEmitter::Open(Kind kind)
{
    Place place = Enter();
    std::size_t indent = 0;
    // Nothing is written for the collection itself yet; only the column of its entries is fixed.
    // Under a key at column 2, a sequence's dashes stand at 2 and a mapping's keys at 4.
    switch (place.slot)
    {
    case Slot::Root:
        break;
    case Slot::AfterKey:
        // A sequence under a key stands at the key's indentation, a mapping two further.
        indent = kind == Kind::Seq ? place.indent : place.indent + 2;
        break;
    case Slot::AfterLongKey:
    case Slot::AfterDash:
        indent = place.indent + 2;
        break;
    }
    _open.push_back({kind, place.slot, indent});
}

void YamlEmitter::Close()
{
    if (_open.empty() || _open.back().keyPending)
        throw std::logic_error("nothing to close, or a key without its value");
    Frame done = _open.back();
    _open.pop_back();
    // A collection with entries needs no end mark, as its last entry has ended its own line.
    if (done.count > 0)
        return;
    if (done.slot == Slot::AfterKey || done.slot == Slot::AfterLongKey)
        _out += ' ';
    _out += done.kind == Kind::Seq ? "[]\n" : "{}\n";
}

std::string YamlEmitter::Take()
{
    if (!_open.empty())
        throw std::logic_error("the document has open collections");
    // Without std::move a member would be copied on return. The text leaves the emitter, so its
    // buffer must not be relied on afterwards.
    return std::move(_out);
}

} // namespace Core::Game
