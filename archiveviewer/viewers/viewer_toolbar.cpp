/*
 * Builds a toolbar from a list of entries and routes its buttons to one click handler, which
 * receives the pressed button's key. The key is also the action's object name, by which
 * ToolbarButton finds the button again.
 */
#include "archiveviewer/viewers/viewer_toolbar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include "archiveviewer/shell/child_frame.h"
#include "platform/sys/paths.h"

namespace viewers {

void AddToolbarEntries(QToolBar& bar, std::initializer_list<ToolbarEntry> entries, const std::string& appPath,
                       const std::function<void(const std::string&)>& click) {
    bar.setIconSize(QSize(20, 20));
    for (const ToolbarEntry& e : entries) {
        if (!e.key) {
            bar.addSeparator();
            continue;
        }
        QAction* a = bar.addAction(QString::fromUtf8(e.tooltip));
        a->setObjectName(e.key);
        a->setToolTip(QString::fromUtf8(e.tooltip));
        a->setCheckable(e.check);
        const QPixmap p(
            QString::fromStdString(platform::ResolvePath(appPath + "\\ICO\\Viewer" + e.key + ".bmp").string()));
        // Without a readable picture the action keeps no icon and shows its text, which is the
        // tooltip.
        if (!p.isNull()) a->setIcon(QIcon(p));
        // The click comes long after this loop, so the lambda owns a copy of the key instead of
        // the entry's pointer.
        const std::string key = e.key;
        QObject::connect(a, &QAction::triggered, &bar, [click, key] { click(key); });
    }
}

QAction* ToolbarButton(const QToolBar& bar, const std::string& key) {
    for (QAction* a : bar.actions())
        if (a->objectName().toStdString() == key) return a;
    return nullptr;
}

void ResizeWindow(QWidget& window, int width, int height) {
    archiveviewer::ResizeChild(window, QSize(width, height));
}

}  // namespace viewers
