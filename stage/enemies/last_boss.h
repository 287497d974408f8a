// Shared by the files of the last boss: the core, its assembly, the chains
// and the final stage released by the core's death.
#pragma once

// The part's death, and its going down with the slot it hangs on. Returns
// true while the part is alive this frame.
bool AssemblyPartAlive(int slot, bool holderDown);
// A bullet of the assembly that shows another picture row, when it was made.
void SetBulletRow(int bullet, int row);
// Every bullet in use starts vanishing from its first picture, at age 0.
void CancelLiveBullets();
// A point `pixels` ahead of (x, y) along angle a.
int AheadX(int x, int a, int pixels);
int AheadY(int y, int a, int pixels);

void InstallLastBossBodyKinds();   // torso, lower body, head, arms
void InstallLastBossTailKinds();   // side pods, pod guns, tail root, claws
void InstallLastBossChainKinds();  // the segment chains
void InstallLastBossFinalKinds();  // satellites and the final form
