/*
 * Keeps the table of fuzz targets by name, hands out a folder on disk for targets that read files,
 * and turns a broken rule into an abort. Registrars fill the table while statics are set up, and
 * find reads it later. The folder is made on the first scratchDir call, which also quiets the log.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/log.h"
#include "tests/fuzz/fuzz_target.h"

namespace fuzz {

namespace {

std::map<std::string, Target>& registry() {
    // Built on first use, so a Registrar in another source file can add to the map whatever order
    // the statics are set up in.
    static std::map<std::string, Target> r;
    return r;
}

struct Scratch {
    std::string dir;
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "crew-fuzz-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so dir may copy tmpl only after this
        // call.
        if (!mkdtemp(tmpl.data())) fail("cannot make a scratch folder");
        dir = tmpl;
        // Fuzzed inputs make the game warn on every run: keep the output for real findings.
        pf::log::setPrintLevel(pf::LogLevel::Error);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

Registrar::Registrar(const char* name, Target target) { registry()[name] = target; }

Target find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

const std::string& scratchDir() {
    static Scratch s;
    return s.dir;
}

void writeScratch(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write " + path);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
