// What the download benchmarks share: nginx serving one 100 MB file of fixed pseudo-random
// bytes (started once per run), the references fetching it (the curl program to a file, one
// process per round, and libcurl in this process, to a file or into memory, which leaves out
// the program's start-up), and the check that a round's whole file arrived.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "NginxServer.h"
#include "TestDir.h"

extern char** environ;

namespace vqbench {

constexpr int64_t kDownloadSize = 100 * 1000 * 1000;

struct DownloadServer {
    vqtest::TestDir files;
    std::unique_ptr<vqtest::NginxServer> nginx;
    std::string url;  // empty when nginx did not start

    DownloadServer(const std::string& name, uint32_t seed)
    {
        std::string bytes(static_cast<size_t>(kDownloadSize), '\0');
        uint32_t x = seed;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        files.write(name, bytes);
        nginx = std::make_unique<vqtest::NginxServer>(vqtest::NginxServer::Options{files.path(), "", "", ""});
        if (nginx->start())
            url = nginx->url("/" + name);
    }
};

// The size of the downloaded file, which is then removed so that the next round starts over.
inline int64_t takeDownloaded(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::filesystem::remove(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The reference: `curl -s -o FILE URL`, one process per round.
inline void runCurlProgram(benchmark::State& state, const DownloadServer& server)
{
    if (server.url.empty())
        return state.SkipWithError(server.nginx->error().c_str());
    const std::string url = server.url;
    vqtest::TestDir out;
    const std::string path = out.file("curl.bin");
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>("curl"), const_cast<char*>("-s"), const_cast<char*>("-o"),
                        const_cast<char*>(path.c_str()), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        const bool ran = posix_spawnp(&pid, "curl", nullptr, nullptr, argv, environ) == 0 &&
                         waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        state.PauseTiming();
        const int64_t got = takeDownloaded(path);
        state.ResumeTiming();
        if (!ran || got != kDownloadSize) {
            state.SkipWithError("curl failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kDownloadSize);
}

// The reference in this process: one plain libcurl transfer per round, the body written to a
// file (toFile) or appended to a new string, nothing else set.
inline void runLibcurl(benchmark::State& state, const DownloadServer& server, bool toFile)
{
    if (server.url.empty())
        return state.SkipWithError(server.nginx->error().c_str());
    curl_global_init(CURL_GLOBAL_DEFAULT);
    vqtest::TestDir out;
    const std::string path = out.file("libcurl.bin");
    for (auto _ : state) {
        // A fresh body each round, as each response of the client gets its own: storage kept
        // from the round before would spare the reference the first touch of 100 MB.
        std::string body;
        CURL* curl = curl_easy_init();
        FILE* file = toFile ? std::fopen(path.c_str(), "w+b") : nullptr;
        curl_easy_setopt(curl, CURLOPT_URL, server.url.c_str());
        if (toFile) {
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        } else {
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* to) {
                static_cast<std::string*>(to)->append(data, size * n);
                return size * n;
            });
        }
        const bool ok = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
        if (file)
            std::fclose(file);
        state.PauseTiming();
        const int64_t got = toFile ? takeDownloaded(path) : int64_t(body.size());
        state.ResumeTiming();
        if (!ok || got != kDownloadSize) {
            state.SkipWithError("libcurl failed or short");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kDownloadSize);
}

}  // namespace vqbench
