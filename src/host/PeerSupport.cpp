// SPDX-License-Identifier: MIT
// PeerSupport: QToolTip text and a QShortcut child carried by the peer widget.
#include "host/PeerSupport.h"

#include "host/detail/ComponentPrivate.h"
#include "host/detail/QtBridge.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

namespace formwork::host {

namespace {
// Gives a peer widget a tool tip and one Alt+key shortcut, keeping no state of its own: the
// shortcut is a direct child of the peer, found again by this object name, so a later call can
// replace it and the peer's destruction frees it.
const char* const kMnemonicName = "fw-mnemonic";
}

void PeerSupport::setToolTip(QWidget& peer, const std::string& text) {
    // Rich-text detection would read "<b>" in a caption as markup.
    peer.setToolTip(text.empty() ? QString() : Qt::convertFromPlainText(detail::toQString(text)));
}

void PeerSupport::setMnemonic(QWidget& peer, int keyCode, std::function<void()> activate) {
    // The old shortcut goes before the key is examined, so a zero code, an empty callback or a key
    // that toQtKey maps to 0 leaves the peer with none.
    for (QShortcut* old :
         peer.findChildren<QShortcut*>(QLatin1String(kMnemonicName), Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    if (keyCode == 0 || !activate) {
        return;
    }
    const int key = detail::toQtKey(keyCode);
    if (key == 0) {
        return;
    }
    auto* shortcut =
        new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), &peer);
    shortcut->setObjectName(QLatin1String(kMnemonicName));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [fn = std::move(activate)] { fn(); });
}

} // namespace formwork::host
