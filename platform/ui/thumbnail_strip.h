#pragma once
// The thumbnail strip: small pictures in a column, each under a key. A left press on item
// i (counted from 0) reports the item number i + 1, a right press −i (so that a menu can
// open at the item: y = top + 10 − 80·n), a double click i + 1 through its own event.
// One control for the workstation's book and the archive viewer's windows.
#include <QListWidget>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::ui {

class ThumbnailStrip : public QListWidget {
  public:
    explicit ThumbnailStrip(QWidget* parent = nullptr);

    void Clear() { clear(); }
    // An item showing the picture file (none when it does not load) with `caption` under it.
    void Add(const std::string& key, const std::string& pictureFile, const std::string& caption);
    // The key of item n (counted from 1); "" for no such item.
    std::string KeyOf(int n) const;

    std::function<void(std::int16_t n)> itemEvent;
    std::function<void(std::int16_t n)> itemDoubleClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    bool inDoubleClick_ = false;
};

}  // namespace platform::ui
