/*
 * Replaces the visible texts of a form and its named children from the form's section in a
 * language file. FormTexts loads that section once into a hash keyed in lower case.
 * TranslateObject picks, by widget kind, what to set and under which key, and keeps the current
 * text when a key is missing. Item lists are limited by TranslatedItemCount with the control's
 * tag, which SetTag stores as a dynamic property. TranslateOnOpen skips the whole walk for
 * language index 0.
 */
#include "lang/TranslateForm.h"

#include "app/TALL.h"
#include "lang/IniFile.h"
#include "lang/ItemTags.h"
#include "lang/Language.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The texts of one form section, keyed by the lower-case key; the first of two
// equal keys wins, as in any lookup of the file.
class FormTexts {
public:
    FormTexts(const IniFile& ini, const QString& section) {
        ini.ForEachItem(section.toStdString(), [&](std::string_view key, std::string_view value) {
            // Keys are lowered here and in Get, so "BtnOk.Caption" and "btnok.caption" match.
            const QString k = QString::fromUtf8(key.data(), qsizetype(key.size())).toLower();
            // QHash::insert would replace an earlier value, so this check keeps the first
            // occurrence.
            if (!texts_.contains(k)) {
                texts_.insert(k, QString::fromUtf8(value.data(), qsizetype(value.size())));
            }
        });
    }
    bool Empty() const { return texts_.isEmpty(); }
    QString Get(const QString& key, const QString& current) const {
        return texts_.value(key.toLower(), current);
    }

private:
    QHash<QString, QString> texts_;
};

bool OnToolBar(const QAction& action) {
    // An action counts as on a tool bar when any object it is associated with is a QToolBar; only
    // those get a hint.
    const auto objects = action.associatedObjects();
    return std::any_of(objects.begin(), objects.end(),
                       [](const QObject* o) { return qobject_cast<const QToolBar*>(o); });
}

QTabWidget* TabsOf(QWidget& page) {
    // A tab page's parent is the QTabWidget's inner stack, whose parent is the QTabWidget; indexOf
    // confirms the widget really is a page.
    QWidget* stack = page.parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

// Example: "cbMode" and 2 give "cbMode.2".
QString ItemKey(const QString& name, int i) {
    return name + QLatin1Char('.') + QString::number(i);
}

void TranslateComboBox(QComboBox& combo, const FormTexts& texts, const QString& name,
                       bool listFlag) {
    const int n = TranslatedItemCount(ItemList::ComboBox, TagOf(combo), listFlag, combo.count());
    // The index read before the loop is set back afterwards, so the combo box keeps its selected
    // item.
    const int selected = combo.currentIndex();
    for (int i = 0; i < n; ++i) {
        combo.setItemText(i, texts.Get(ItemKey(name, i), combo.itemText(i)));
    }
    combo.setCurrentIndex(selected);
}

void TranslateListBox(QListWidget& list, const FormTexts& texts, const QString& name) {
    const int n = TranslatedItemCount(ItemList::ListBox, TagOf(list), false, list.count());
    for (int i = 0; i < n; ++i) {
        list.item(i)->setText(texts.Get(ItemKey(name, i), list.item(i)->text()));
    }
}

void TranslateGrid(QTableWidget& grid, const FormTexts& texts, const QString& name) {
    const int n =
        TranslatedItemCount(ItemList::GridHeadings, TagOf(grid), false, grid.columnCount());
    for (int c = 0; c < n; ++c) {
        QTableWidgetItem* heading = grid.horizontalHeaderItem(c);
        const QString current = heading ? heading->text() : QString();
        // Headings are 1-based in the file: column 0 takes the key name.1.
        const QString text = texts.Get(ItemKey(name, c + 1), current);
        if (heading) {
            heading->setText(text);
        } else if (text != current) {
            grid.setHorizontalHeaderItem(c, new QTableWidgetItem(text));
        }
    }
}

// The plain QWidget test must stay last, since every widget matches it; there only tab pages are
// changed. Named objects of other kinds are left unchanged.
void TranslateObject(QObject& object, const FormTexts& texts, bool listFlag) {
    const QString name = object.objectName();
    const QString caption = name + QStringLiteral(".Caption");
    const QString hint = name + QStringLiteral(".Hint");
    if (auto* label = qobject_cast<QLabel*>(&object)) {
        label->setText(texts.Get(caption, label->text()));
    } else if (auto* menu = qobject_cast<QMenu*>(&object)) {
        menu->setTitle(texts.Get(caption, menu->title()));
    } else if (auto* action = qobject_cast<QAction*>(&object)) {
        action->setText(texts.Get(caption, action->text()));
        if (OnToolBar(*action)) {
            action->setToolTip(texts.Get(hint, action->toolTip()));
        }
    } else if (auto* push = qobject_cast<QPushButton*>(&object)) {
        push->setText(texts.Get(caption, push->text()));
    } else if (auto* tool = qobject_cast<QToolButton*>(&object)) {
        tool->setText(texts.Get(caption, tool->text()));
        tool->setToolTip(texts.Get(hint, tool->toolTip()));
    } else if (auto* grid = qobject_cast<QTableWidget*>(&object)) {
        TranslateGrid(*grid, texts, name);
    } else if (auto* combo = qobject_cast<QComboBox*>(&object)) {
        TranslateComboBox(*combo, texts, name, listFlag);
    } else if (auto* check = qobject_cast<QCheckBox*>(&object)) {
        check->setText(texts.Get(caption, check->text()));
    } else if (auto* radio = qobject_cast<QRadioButton*>(&object)) {
        radio->setText(texts.Get(caption, radio->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
        group->setTitle(texts.Get(caption, group->title()));
    } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
        TranslateListBox(*list, texts, name);
    } else if (auto* page = qobject_cast<QWidget*>(&object); page && TabsOf(*page)) {
        QTabWidget* tabs = TabsOf(*page);
        const int index = tabs->indexOf(page);
        tabs->setTabText(index, texts.Get(caption, tabs->tabText(index)));
    }
}

} // namespace

void SetTag(QObject& control, int tag) {
    control.setProperty(TagProperty, tag);
}

int TagOf(const QObject& control) {
    // An absent property converts to 0, so an untagged control has tag 0.
    return control.property(TagProperty).toInt();
}

void TranslateForm(QWidget& form, const std::string& appDir, const std::string& languageName,
                   bool listFlag) {
    const IniFile ini = IniFile::Load(LanguageFilePath(appDir, languageName));
    const FormTexts texts(ini, form.objectName());
    // A missing file or a missing section leaves the form untouched, its title included.
    if (texts.Empty()) {
        return;
    }
    form.setWindowTitle(
        texts.Get(form.objectName() + QStringLiteral(".Caption"), form.windowTitle()));
    // Depth first in creation order, the order the form's components were made.
    const auto objects = form.findChildren<QObject*>();
    for (QObject* object : objects) {
        if (!object->objectName().isEmpty()) {
            TranslateObject(*object, texts, listFlag);
        }
    }
}

void TranslateOnOpen(QWidget& form, const TALL& all, bool listFlag) {
    // Index 0 is the language whose texts are built in, so no file is read.
    if (all.LanguageIndex > 0) {
        TranslateForm(form, all.AppDir, all.LanguageName, listFlag);
    }
}

QLabel* HiddenLabel(QWidget* parent, const char* name, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Hidden but still a child of the form, so TranslateForm finds it by name and the window can
    // read back the translated caption.
    label->hide();
    return label;
}
