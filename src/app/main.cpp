#include "app/AppBootstrap.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    // Without TZ, glibc looks at /etc/localtime again on every local-time conversion, and every
    // store write converts its time stamps: naming the zone file once halves the cost of a write.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
    return quorvel::bootstrapAndRunApp(argc, argv);
}
