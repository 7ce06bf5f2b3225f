#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Input as a user gives it: a click lands on whatever widget lies under the
// spot (a drop-down box placed over a cell takes it, not the cell), and keys
// go to the widget that has the focus, so shortcut overrides, event filters
// and the focus chain all take part.
namespace hand {

inline void Settle() {
    // Queued work (a warning after an entry, a deferred focus) runs first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline QWidget* WidgetAt(QWidget& top, QPoint& pos) {
    QWidget* target = top.childAt(pos);
    if (target == nullptr) {
        return &top;
    }
    pos = target->mapFrom(&top, pos);
    return target;
}

inline void ClickAt(QWidget& top, QPoint pos) {
    QWidget* target = WidgetAt(top, pos);
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    Settle();
}

// Sends what the window system sends for a double click: a click, then the
// second press as a double click, then its release.
inline void DoubleClickAt(QWidget& top, QPoint pos) {
    QWidget* target = WidgetAt(top, pos);
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(target, Qt::LeftButton, {}, pos);
    Settle();
}

inline QPoint CellCentre(const QAbstractItemView& view, int row, int column) {
    return view.visualRect(view.model()->index(row, column)).center();
}

// Clicks a cell of a grid (rows and columns from 0).
inline void ClickCell(QAbstractItemView& view, int row, int column) {
    ClickAt(*view.viewport(), CellCentre(view, row, column));
}

inline void DoubleClickCell(QAbstractItemView& view, int row, int column) {
    DoubleClickAt(*view.viewport(), CellCentre(view, row, column));
}

inline QWidget* Focused() {
    QWidget* focused = QApplication::focusWidget();
    EXPECT_NE(focused, nullptr) << "no widget has the focus";
    return focused;
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    if (QWidget* focused = Focused()) {
        if (key == Qt::Key_Delete) {
            // A real keyboard's Delete carries the DEL character as its
            // text; QTest would send none.
            QTest::sendKeyEvent(QTest::Click, focused, key, QString(QChar(0x7F)), modifiers);
        } else {
            QTest::keyClick(focused, key, modifiers);
        }
    }
    Settle();
}

// Types the characters one key at a time.
inline void Type(const char* text) {
    for (const char* ch = text; *ch != '\0'; ++ch) {
        if (QWidget* focused = Focused()) {
            QTest::keyClick(focused, *ch);
        }
    }
    Settle();
}

// Clicks into a text field, selects its whole text, types over it and
// confirms with Enter.
inline void TypeOver(QWidget& field, const char* text) {
    ClickAt(field, field.rect().center());
    Press(Qt::Key_Home);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Type(text);
    Press(Qt::Key_Return);
}

} // namespace hand
