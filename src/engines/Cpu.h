#pragma once

// Whether the processor has an x86 instruction set extension, asked at run
// time. Where the program is not built for x86-64 (the page's WebAssembly)
// none of them exists, and neither does the code built for them.
#if defined(__x86_64__)
#define ZARION_X86 1
#define CPU_HAS(feature) __builtin_cpu_supports(feature)
#else
#define ZARION_X86 0
#define CPU_HAS(feature) false
#endif
