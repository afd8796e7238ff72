/* Preloaded into a benchmarked program: counts its calls of malloc, calloc and realloc in an
 * 8-byte file named by COUNT_ALLOCATIONS, so that the count over a stretch of time can be read from
 * outside. It allocates nothing itself. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);

static volatile uint64_t *count;

__attribute__((constructor)) static void open_count(void)
{
    const char *path = getenv("COUNT_ALLOCATIONS");
    if (!path) return;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, 8) != 0) return;
    void *p = mmap(NULL, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED) count = p;
}

static void note(void)
{
    if (count) __atomic_add_fetch(count, 1, __ATOMIC_RELAXED);
}

void *malloc(size_t n) { note(); return __libc_malloc(n); }
void *calloc(size_t a, size_t b) { note(); return __libc_calloc(a, b); }
void *realloc(void *p, size_t n) { note(); return __libc_realloc(p, n); }
