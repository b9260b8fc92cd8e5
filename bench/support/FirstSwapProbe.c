// Preloaded into the client by bench/startup_runs.sh: prints to the file named by
// VQ_FIRST_SWAP_FILE the seconds from the process's start to the return of its first buffer
// swap, then lets every swap through. The start is the kernel's record of the process's
// start (10 ms steps), so the figure includes loading the libraries.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double processStart(void)
{
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f)
        return 0;
    char line[4096];
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = 0;
    // Field 22 (start time in clock ticks since boot) comes after the command in parentheses.
    char* p = strrchr(line, ')');
    if (!p)
        return 0;
    unsigned long long ticks = 0;
    int field = 2;
    for (char* tok = strtok(p + 1, " "); tok; tok = strtok(NULL, " ")) {
        if (++field == 22) {
            ticks = strtoull(tok, NULL, 10);
            break;
        }
    }
    return (double)ticks / (double)sysconf(_SC_CLK_TCK);
}

static double sinceBoot(void)
{
    struct timespec t;
    clock_gettime(CLOCK_BOOTTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*) = NULL;
    static int reported = 0;
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (!reported) {
        reported = 1;
        const char* path = getenv("VQ_FIRST_SWAP_FILE");
        FILE* out = path ? fopen(path, "w") : NULL;
        if (out) {
            fprintf(out, "%.3f\n", sinceBoot() - processStart());
            fclose(out);
        }
    }
}
