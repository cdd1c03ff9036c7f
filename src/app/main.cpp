#include "app/Options.h"
#include "app/Runner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const App::ParseResult parsed = App::ParseOptions(arguments);
    if (!parsed.Parsed)
    {
        // A bad command line: what is wrong, then how it should look.
        std::fprintf(stderr, "tarvex: %s\n\n%s", parsed.Error.c_str(), App::Usage("tarvex").c_str());
        return 2;
    }
    if (parsed.Parsed->Help)
    {
        std::fputs(App::Usage("tarvex").c_str(), stdout);
        return 0;
    }
    return App::Run(*parsed.Parsed);
}
