// Writes the committed store fixtures: make_storage_fixtures <folder>. Run it only when a new
// kind of record or layout is added; the stores it wrote before must keep reading.
#include "StorageFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_storage_fixtures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (QDir(folder).exists() && !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "the folder must be empty\n");
        return 1;
    }
    quorvel::test::storageFixture::writeStores(folder);
    return 0;
}
