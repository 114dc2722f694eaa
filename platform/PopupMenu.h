// The pop-up menu used as a row store: rows with texts and tags, a selected row by index.
#pragma once

#include <QComboBox>
#include <QVariant>

namespace platform {

class PopupMenu : public QComboBox {
    Q_OBJECT
  public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void deleteAllRows() { clear(); }
    void addRow(const QString& text, const QVariant& tag = {}) { addItem(text, tag); }
    int listCount() const { return count(); }
    // Text of a row, from 0; empty for a row that does not exist.
    QString list(int index) const { return itemText(index); }
    QVariant rowTag(int index) const { return itemData(index); }
    void setRowTag(int index, const QVariant& tag) { setItemData(index, tag); }
    // Selected row, -1 for none.
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    // The selected row's text.
    QString text() const { return currentText(); }

  protected:
    // F4 is the register's drawer key in every window: it does not also drop the list, which
    // would take the next press. Alt+Down and the space bar still open it.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
