#pragma once

// Every allocation of a benchmark program that links AllocationCount.cpp is
// counted (glibc's allocator under a counting malloc), so that what one call
// or one frame allocates can be told: the difference of two readings.
long long AllocationCount();
