#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/runtime.h"

namespace {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    bool valid = true;
};

CommandLine Parse(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            line.headless = true;
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            line.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "merge-battle: unknown argument \"%s\"\n", argv[i]);
            std::fprintf(stderr, "usage: merge-battle [--headless] [--data-dir DIR]\n");
            line.valid = false;
        }
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = Parse(argc, argv);
    if (!line.valid) {
        return 2;
    }
    engine::RuntimeOptions options;
    options.dataDir = line.dataDir;
    engine::Runtime runtime(options);
    runtime.Log().Log(fmt::format("merge-battle started{}; data in {}",
                                  line.headless ? " headless" : "",
                                  runtime.App().PersistentDataPath().string()));
    runtime.RunFrame(0.0f);
    runtime.Shutdown();
    return 0;
}
