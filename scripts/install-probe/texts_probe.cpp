// SPDX-License-Identifier: MIT
// Prints the toolbar's "Next" caption in fr_FR, looked up by the bundle's base name alone: the
// program calls nothing that would pull the library's texts in, so it finds them only if the
// link kept their start-up registration. Exit 1 when the texts are missing.
#include <formwork/db/swing/models/ModelsResource.h>
#include <formwork/rt/Locale.h>
#include <formwork/rt/ResourceBundle.h>
#include <iostream>

int main() {
    using namespace formwork;
    rt::Locale::setDefault(rt::Locale::fromPosixName("fr_FR"));
    try {
        std::cout << rt::ResourceBundle::getBundle(db::swing::models::ModelsResource::BASE_NAME)
                         .getString("ToolbarDefault_Text_Next")
                  << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "formwork-texts-probe: " << e.what() << "\n";
        return 1;
    }
}
