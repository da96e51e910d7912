/*
 * Gathers the font corpus. ListCorpus walks the folder in GLYVANT_BENCH_CORPUS recursively, keeps
 * regular files ending in .ttf or .otf in any letter case, and sorts them. CorpusFiles keeps that
 * list in a function-local static, so the walk happens on the first call only.
 */
#include "CorpusFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace glyvant::bench {

namespace {

bool IsFontName(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

std::vector<std::string> ListCorpus()
{
    std::vector<std::string> files;
    const char* dir = std::getenv("GLYVANT_BENCH_CORPUS");
    if (!dir || !*dir) {
        std::cerr << "GLYVANT_BENCH_CORPUS is not set (see bench/make_corpus.sh)\n";
        return files;
    }
    std::error_code error;
    // Errors land in error instead of throwing; the first one ends the walk, and the files found
    // so far are kept.
    for (std::filesystem::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsFontName(it->path()))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
        std::cerr << "no .ttf/.otf files below " << dir << "\n";
    return files;
}

} // namespace

const std::vector<std::string>& CorpusFiles()
{
    static const std::vector<std::string> files = ListCorpus();
    return files;
}

} // namespace glyvant::bench
