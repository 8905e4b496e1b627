#pragma once
// Number helpers of the styled controls.

// The smaller of the two (B when B is not greater than A).
int Min(int A, int B);
