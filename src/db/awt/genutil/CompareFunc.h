// CompareFunc: a one-operation ordering for sorting matrix contents; offered to applications.
#pragma once

namespace rt {
class Object;
}

namespace db::awt::genutil {

class CompareFunc {
public:
    virtual ~CompareFunc() = default;
    virtual bool lessThan(const rt::Object* a, const rt::Object* b) = 0;
};

} // namespace db::awt::genutil
