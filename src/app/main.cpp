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
        std::fprintf(stderr, "tarvex: %s\n", parsed.Error.c_str());
        return 2;
    }
    if (parsed.Parsed->Help)
    {
        std::fputs(App::Usage("tarvex").c_str(), stdout);
        return 0;
    }
    return App::Run(*parsed.Parsed);
}
