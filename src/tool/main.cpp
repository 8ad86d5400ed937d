#include <iostream>

#include "tool/TraceTool.h"

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    return runTraceTool(argc, argv, std::cin, std::cout, std::cerr);
}
