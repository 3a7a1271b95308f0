/*
 * Turns a std::type_info into readable names and caches them for the life of the process. NamesOf
 * demangles the C++ name, strips anonymous namespaces, then runs Rewrite twice, once for the short
 * and once for the dotted form.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used in its mangled form.
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

void EraseAll(std::string& text, std::string_view what) {
    // The search resumes at the same position because the erase has moved the following text
    // there.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
}

// Rewrites every "::" of a C++ name: with `separator` when keeping namespaces, or by dropping
// the qualifier before it when `separator` is empty.
std::string Rewrite(const std::string& cppName, std::string_view separator) {
    std::string out;
    std::size_t tokenStart = 0;
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        const char c = cppName[i];
        if (c == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            if (separator.empty()) {
                // tokenStart marks where the current identifier chain began. In
                // "Manager<app::MGame>" the '<' sets it to 8, so "app" is cut and "Manager<MGame>"
                // results.
                out.erase(tokenStart);
            } else {
                out += separator;
            }
            ++i;
            continue;
        }
        const bool identifier = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        out += c;
        if (!identifier) {
            tokenStart = out.size();
        }
    }
    return out;
}

struct NamesEntry {
    std::string shortName;
    std::string qualifiedName;
    TypeNames views;
};

}  // namespace

const TypeNames& NamesOf(const std::type_info& type) {
    // A cache of pure functions of the type: nothing in it differs between runs or runtimes.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<NamesEntry>> cache;
    // Held through lookup and construction, so threads asking for the same new type build it once.
    std::lock_guard lock(mutex);
    auto& entry = cache[std::type_index(type)];
    if (!entry) {
        std::string cppName = Demangle(type.name());
        // Must precede Rewrite, which would keep the parentheses and the space as ordinary
        // characters.
        EraseAll(cppName, "(anonymous namespace)::");
        entry = std::make_unique<NamesEntry>();
        entry->shortName = Rewrite(cppName, "");
        entry->qualifiedName = Rewrite(cppName, ".");
        // The views point into the entry's own strings, which must not change afterwards; the heap
        // allocation keeps them in place.
        entry->views = {entry->shortName, entry->qualifiedName};
    }
    return entry->views;
}

}  // namespace engine
