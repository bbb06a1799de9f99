#include <cstdio>

int main()
{
    std::puts("Ombrix: the circuit model is built; the main window is not there yet.");
    return 0;
}
