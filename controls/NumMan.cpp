#include "controls/NumMan.h"

int Min(int A, int B)
{
    return B <= A ? B : A;
}
