// SPDX-License-Identifier: MIT
/// \class formwork::db::pro::StreamValue
/// StreamValue: an input stream handed to a relation view as a column value (a long text or the
/// bytes of a binary column). The stream is referenced, not owned, and is read to its end.
#pragma once

#include "db/ProExport.h"
#include "rt/Object.h"

#include <iosfwd>
#include <string>

namespace formwork::db::pro {

class FORMWORK_DB_PRO_EXPORT StreamValue : public rt::Object {
public:
    explicit StreamValue(std::istream& in) : m_in(in) {}

    std::istream& getStream() const { return m_in; }
    std::string toString() const override { return "StreamValue"; }

private:
    std::istream& m_in;
};

} // namespace formwork::db::pro
