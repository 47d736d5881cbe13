#pragma once
// How every grid of the program lays its columns out in the width it has.
//
// - A title is never cut: a column is at least as wide as its title (with
//   the sort mark's room) in the header's font.
// - A column of numbers (every text it shows reads as a number: amounts,
//   percentages, counts) is at least as wide as its widest value, so an
//   amount always reads to the cent, and its values are aligned right. A
//   column of dates is read whole the same way.
// - A hidden column takes no width, and a column without a title (an
//   icon's, a mark's) only what it paints.
// - The columns of text keep the widths their window gave them while the
//   grid has room. A text cut at that width takes the room left, and the
//   spare width of the other columns (the shortest to complete first, the
//   stretched column last); what is still left goes to the stretched column
//   (its header's Stretch mode, or the last one with stretchLastSection).
// - When the grid has not room enough, the texts give way first: every
//   column's spare width goes, then the longest texts are cut to a common
//   width, down to their titles. When the titles and the numbers alone need
//   more than the grid has, the grid scrolls sideways, and then no text is
//   cut (a column takes up to half the grid's width).
//
// It follows the grid: a model set later, rows read or written, titles,
// fonts (the zoom), widths set by code or by the user, the grid's own width.
// Values are measured as they are painted (a window's colouring may change a
// cell's text; a list's current row is bold) over the first rows the grid
// holds, up to a thousand.
#include "base/CapaVentanas.h"
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QFontMetrics;
class QTableView;
class QWidget;

// The width a column needs so that its title shows whole in the header's
// font, with room for the sort mark (0 for an untitled column).
int AnchoDeTitulo(const QFontMetrics &fm, const QString &titulo);

// Lays the grid's columns out as above, now and whenever the grid changes.
// Once per grid: a second call does nothing.
void TitulosEnteros(QTableView *grilla);

namespace ColumnasDeGrilla {
// Whether a text reads as a number: "12.345.678,90", "-1.500", "7,25 %", "2024".
bool EsNumero(const QString &texto);
// Whether the grid's column shows numbers (aligned right; never cut).
bool DeNumeros(const QAbstractItemView *grilla, int columna);
// Whether the grid's columns are laid out by the rule above.
bool Ajustada(const QAbstractItemView *grilla);
// Applies the rule to every grid inside the window (each base window does
// so on its first show, for the grids its window built by hand).
void Instalar(QWidget *ventana);
// Lays the columns out at once rather than when the events are processed.
void AjustarAhora(QTableView *grilla);
}

// The delegate of the program's grids: the cells of a column of numbers are
// aligned right. A window's own delegate derives from it to keep that.
class TDelegadoDeLectura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell as it is painted (its text, font, icon), from the grid's own
    // option; a grid that paints some rows in bold measures them so.
    virtual QStyleOptionViewItem Opcion(const QStyleOptionViewItem &base, const QModelIndex &indice) const;

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override;
};
