// SPDX-License-Identifier: MIT
// A library named as libcups is, that has none of its functions: what a broken installation offers.
extern "C" int NotCups() { return 0; }
