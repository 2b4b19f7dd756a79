// SPDX-License-Identifier: MIT
/// \class formwork::rt::Observer
/// Observer: the host's observer interface, called back by an Observable it registered with.
#pragma once

#include "rt/Export.h"

namespace formwork::rt {

class Object;
class Observable;

class FORMWORK_RT_EXPORT Observer {
public:
    virtual ~Observer() = default;
    /// `arg` is whatever the observable passed to notifyObservers (often null); not owned.
    virtual void update(Observable* observable, Object* arg) = 0;
};

} // namespace formwork::rt
