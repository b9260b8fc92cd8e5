// What the download benchmarks share: nginx serving one 100 MB file of fixed pseudo-random
// bytes (started once per run), the reference curl program fetching it to a file, and the
// check that a round's whole file arrived.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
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

}  // namespace vqbench
