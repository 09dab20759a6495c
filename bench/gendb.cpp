// Writes a realistic database beside a copy of the program: gendb FOLDER LISTS TASKS
#include "Generator.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gendb FOLDER LISTS TASKS\n");
        return 2;
    }
    GenerateDatabase(Paths::fromAppDir(QString::fromLocal8Bit(argv[1])), std::atoi(argv[2]),
                     std::atoi(argv[3]));
    return 0;
}
