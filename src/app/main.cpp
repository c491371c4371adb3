#include "StartUp.h"

int main(int argc, char **argv)
{
    return zenta::qMain(argc, argv);
}
