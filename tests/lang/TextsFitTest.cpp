#include "app/Maindb.h"

#include "LanguageWindows.h"
#include "TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Every word a window shows fits the control that shows it, with the built-in
// texts and with each shipped language file, at the size the window opens
// with: nothing is cut off or scrolled out of view.

namespace {

const std::string LangDir = KX40_LANG_DIR;

struct LanguageSetup {
    const char* Name;
    const char* SysInfo;
};

// Language 0 keeps the windows' built-in texts; a language past the first
// takes its window texts from its file.
const LanguageSetup Setups[] = {
    {"built-in", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=0\n"},
    {"English.Ini", "[SysInfo]\nLanguage=Chinese|English\nDefaultLanguage=1\n"},
    {"Chinese.Ini", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=1\n"},
};

// Room a title bar takes besides its caption: icon and buttons.
constexpr int TitleBarRoom = 120;

QString Shown(QString text) {
    return text.remove(QLatin1Char('&'));
}

std::string Where(const QWidget& widget, const QString& text) {
    return widget.objectName().toStdString() + " \"" + text.toStdString() + "\" (" +
           std::to_string(widget.width()) + " px)";
}

// The texts of `form` that do not fit their controls.
std::vector<std::string> ClippedTexts(const QWidget& form) {
    std::vector<std::string> clipped;
    const auto fits = [&](const QWidget& widget, const QString& text, int room) {
        if (widget.fontMetrics().horizontalAdvance(text) > room) {
            clipped.push_back(Where(widget, text));
        }
    };
    if (qobject_cast<const QDialog*>(&form)) {
        fits(form, form.windowTitle(), form.width() - TitleBarRoom);
    }
    for (const QWidget* widget : form.findChildren<const QWidget*>()) {
        if (!widget->isVisibleTo(&form)) {
            continue;
        }
        const QStyle* style = widget->style();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->wordWrap() && label->pixmap().isNull()) {
                fits(*label, label->buddy() ? Shown(label->text()) : label->text(),
                     label->contentsRect().width());
            }
        } else if (qobject_cast<const QPushButton*>(widget)) {
            const auto* button = static_cast<const QAbstractButton*>(widget);
            fits(*button, Shown(button->text()),
                 button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin));
        } else if (qobject_cast<const QCheckBox*>(widget) ||
                   qobject_cast<const QRadioButton*>(widget)) {
            if (widget->width() < widget->sizeHint().width()) {
                clipped.push_back(
                    Where(*widget, static_cast<const QAbstractButton*>(widget)->text()));
            }
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            if (combo->width() < combo->sizeHint().width()) {
                clipped.push_back(Where(*combo, combo->currentText()));
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            fits(*group, Shown(group->title()), group->width());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            // A field the window fills shows all of it; a field with a length
            // limit takes that many of the widest letter.
            const QString text =
                edit->maxLength() < 32767 ? QString(edit->maxLength(), u'W') : edit->text();
            fits(*edit, text, edit->contentsRect().width() - 4);
        } else if (const auto* grid = qobject_cast<const QTableWidget*>(widget)) {
            const QHeaderView* header = grid->horizontalHeader();
            const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin);
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* heading = grid->horizontalHeaderItem(c);
                if (heading && !grid->isColumnHidden(c)) {
                    fits(*header, heading->text(), header->sectionSize(c) - margin);
                }
            }
        } else if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            // A node starts past one indent for each level (the top level
            // too, for its expand button), then its icon.
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree),
                                            QTreeWidgetItemIterator::NotHidden);
                 *it; ++it) {
                int depth = 1;
                for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) {
                    ++depth;
                }
                fits(*tree, (*it)->text(0),
                     tree->viewport()->width() - depth * tree->indentation() -
                         tree->iconSize().width() - 8);
            }
        }
    }
    return clipped;
}

TEST(TextsFit, EveryWindowShowsItsWordsWhole) {
    for (const LanguageSetup& setup : Setups) {
        TempDir tmp;
        tmp.Write("SysInfo.Ini", setup.SysInfo);
        for (const char* file : {"English.Ini", "Chinese.Ini"}) {
            std::filesystem::copy_file(LangDir + file, tmp.Path(file));
        }
        for (const auto& [section, make] : LanguageWindows()) {
            TfMaindb db(tmp.Dir());
            const std::unique_ptr<QWidget> form = make(db);
            form->show();
            QApplication::processEvents();
            for (const std::string& text : ClippedTexts(*form)) {
                ADD_FAILURE() << setup.Name << " [" << section << "] clips " << text;
            }
            form->hide();
        }
    }
}

} // namespace
