#pragma once
// Marks an entry point of libVelmora.so: C linkage, visible to dlsym. Everything else stays hidden.
#define VELMORA_API extern "C" __attribute__((visibility("default")))
