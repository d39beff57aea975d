// The memory functions the compiler may call in a freestanding program.
#include <stddef.h>

extern "C" {

// Byte loops: the compiler must not turn these into calls of themselves.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void*
memcpy(void* to, const void* from, size_t n) {
    char* t = static_cast<char*>(to);
    const char* f = static_cast<const char*>(from);
    while (n-- > 0)
        *t++ = *f++;
    return to;
}

__attribute__((optimize("no-tree-loop-distribute-patterns"))) void*
memmove(void* to, const void* from, size_t n) {
    char* t = static_cast<char*>(to);
    const char* f = static_cast<const char*>(from);
    if (t < f) {
        while (n-- > 0)
            *t++ = *f++;
    } else {
        while (n-- > 0)
            t[n] = f[n];
    }
    return to;
}

__attribute__((optimize("no-tree-loop-distribute-patterns"))) void* memset(void* to, int value,
                                                                           size_t n) {
    char* t = static_cast<char*>(to);
    while (n-- > 0)
        *t++ = char(value);
    return to;
}
}
