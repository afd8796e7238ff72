/* Preloaded into a program: counts its calls of malloc, calloc, realloc and the aligned
 * allocations, each by the module that asked for it, in a file named by COUNT_ALLOCATIONS (four
 * 64-bit counts, so that the counts over a stretch of time can be read from outside as it runs):
 *   0  every allocation
 *   1  those asked for by the program itself (its executable: our code, linked in whole)
 *   2  those asked for by libwayland-client
 *   3  those asked for by any other library
 * The module that asks is the first caller on the stack outside the C and C++ runtimes (so that
 * operator new, strdup or fopen count for whoever called them) and outside this file. It
 * allocates nothing itself once loaded. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void *__libc_memalign(size_t, size_t);

enum { ALL, PROGRAM, WAYLAND, OTHER, COUNTS };

static volatile uint64_t *counts;
static void *program_base;
static __thread int inside;  /* the walk itself, or the unwinder's first loading, is not counted */

static int runtime(const char *file)
{
    static const char *const names[] = {"/libc.so", "/libstdc++.so", "/libgcc_s.so", "/ld-linux", "/libm.so"};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        if (strstr(file, names[i])) return 1;
    return 0;
}

static int asker(void)
{
    void *frames[32];
    int n = backtrace(frames, 32);
    Dl_info self, info;
    if (!dladdr((void *)&asker, &self)) return OTHER;
    for (int i = 1; i < n; ++i) {
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        if (info.dli_fbase == self.dli_fbase || runtime(info.dli_fname)) continue;
        if (info.dli_fbase == program_base) return PROGRAM;
        return strstr(info.dli_fname, "/libwayland-client.so") ? WAYLAND : OTHER;
    }
    return OTHER;
}

static void note(void)
{
    if (!counts || inside) return;
    inside = 1;
    int who = asker();
    __atomic_add_fetch(&counts[ALL], 1, __ATOMIC_RELAXED);
    __atomic_add_fetch(&counts[who], 1, __ATOMIC_RELAXED);
    inside = 0;
}

__attribute__((constructor)) static void open_counts(void)
{
    const char *path = getenv("COUNT_ALLOCATIONS");
    if (!path) return;
    Dl_info info;
    if (dladdr((void *)getauxval(AT_ENTRY), &info)) program_base = info.dli_fbase;
    /* The unwinder loads its library on its first use, which allocates: done here, uncounted. */
    void *frames[4];
    inside = 1;
    backtrace(frames, 4);
    inside = 0;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, COUNTS * sizeof(uint64_t)) != 0) return;
    void *p = mmap(NULL, COUNTS * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED) counts = p;
}

void *malloc(size_t n) { note(); return __libc_malloc(n); }
void *calloc(size_t a, size_t b) { note(); return __libc_calloc(a, b); }
void *realloc(void *p, size_t n) { note(); return __libc_realloc(p, n); }
void *aligned_alloc(size_t a, size_t n) { note(); return __libc_memalign(a, n); }
int posix_memalign(void **p, size_t a, size_t n)
{
    note();
    *p = __libc_memalign(a, n);
    return *p ? 0 : 12; /* ENOMEM */
}
