#include "app/AppBootstrap.h"

int main(int argc, char *argv[])
{
    return quorvel::bootstrapAndRunApp(argc, argv);
}
