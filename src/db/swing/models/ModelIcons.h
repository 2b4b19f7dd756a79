// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::models::ModelIcons
/// ModelIcons: the icon files of the ready-made toolbar models (GIF for the blue sets, JPEG for
/// the classic one), stored as library resources under the models' package path. Each image is
/// drawn by code and encoded the first time it is asked for.
#pragma once

#include "db/BarsExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formwork::db::swing::models {

class FORMWORK_DB_BARS_EXPORT ModelIcons {
public:
    static constexpr const char* PACKAGE_PATH = "varkin/brio/db/swing/models/";

    /// The bytes of the resource at that full path, or null when there is none.
    static const std::vector<std::uint8_t>* find(const std::string& path);
    /// Every resource path there is.
    static std::vector<std::string> names();
};

} // namespace formwork::db::swing::models
