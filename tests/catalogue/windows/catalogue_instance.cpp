// One instance of the program's catalogue, for the tests that start the program twice: creates
// the catalogue window on the program folder given as the first argument as start-up does,
// reports its boxes and what it listed on standard output, and with "hold" as the second
// argument keeps its connection until a line arrives on standard input.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/program_catalogue.h"
#include "platform/modal.h"

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    TApplication app(argc, argv);
    TApplication::SetTitle(TApplication::ProgramTitle());
    SetModalHook([](const TModalRequest& request) {
        std::printf("box: %s|%s\n", request.caption.toStdString().c_str(), request.text.toStdString().c_str());
        return TModalAnswer{1, {}};
    });
    const std::unique_ptr<TCatalogue> catalogue = ProgramCatalogue(QString::fromLocal8Bit(argv[1]));
    Tbarvy form(*catalogue);
    form.FormCreate();
    std::printf("fan decks: %d, shades: %d\n", form.ListBoxFirmy->Count(), form.ListBoxOdstiny->Count());
    std::fflush(stdout);
    if (argc > 2 && std::strcmp(argv[2], "hold") == 0) {
        std::string line;
        std::getline(std::cin, line);
    }
    return 0;
}
