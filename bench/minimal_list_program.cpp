// The anchor of the workstation's start: the least a program must do to show the same
// examination book. It reads the list file named on its command line, takes the shown
// fields of each record with a plain loop (fixed offsets, cut at the first control byte,
// code page 1251 through iconv), puts them into a bare model and shows it in a 1600 × 1200
// window, last row chosen. bench_startup starts it as a process beside the workstation.
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTreeView>
#include <array>
#include <string>
#include <vector>

#include "bench/plain_list_fields.h"

namespace {

class BareModel : public QAbstractTableModel {
  public:
    std::vector<std::array<QString, 14>> rows;
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 14; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows[std::size_t(i.row())][std::size_t(i.column())];
    }
};

std::string ReadFile(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return {};
    std::string bytes(std::size_t(::lseek(fd, 0, SEEK_END)), '\0');
    const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    bytes.resize(n < 0 ? 0 : std::size_t(n));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;  // <list file> <window title>
    const std::string bytes = ReadFile(argv[1]);
    if (bytes.size() < bench_plain::kHeaderSize) return 1;
    BareModel model;
    model.rows = bench_plain::ShownRows(bytes, "CP1251");
    const std::size_t n = model.rows.size();
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[2]));
    window.resize(1600, 1200);
    QTreeView view(&window);
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setGeometry(100, 44, 1054, 73);  // where the main window has its book
    view.setModel(&model);
    if (n > 0) {
        view.setCurrentIndex(model.index(int(n) - 1, 0));
        view.scrollTo(view.currentIndex());
    }
    window.show();
    return app.exec();
}
