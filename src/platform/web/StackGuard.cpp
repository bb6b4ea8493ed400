// The wasm32 compiler runtime is built with stack protection and refers to
// these two symbols, which the WASI C library does not define.

extern "C" {

unsigned long __stack_chk_guard = 0x5eed5eedUL;

[[noreturn]] void __stack_chk_fail() {
    __builtin_trap();
}
}
