#pragma once
// TDBSortGrid: the grid of every list. A click on a column title sorts by
// that column (Ctrl+click adds it to the sort), every click switching the
// direction; the sorted titles take SelectedTitleColor. Over a TConsultaLista
// the sort is applied by the query (wrapped, never by editing its SQL), over
// any other model by the model's own sort. The current row is painted silver
// and bold; font zoom goes from 8 to 26 points in steps of 2.
#include "base/CapaVentanas.h"
#include "db/ConsultaLista.h"
#include "widgets/ColumnasDeGrilla.h"
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class TDBSortGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBSortGrid(QWidget *parent = nullptr);

    QColor SelectedTitleColor;
    QColor ColorTitulos; // the fixed colour of the titles (the colour scheme sets it)
    bool ShortActivate = true;
    // The sort text: one field name or several joined by commas.
    QString defaultOrder;
    QString Direccion() const { return m_direccion; }
    const QStringList &CamposOrdenados() const { return m_ordenados; }

    // The grid's query (nullptr when the model is another one).
    TConsultaLista *Consulta() const { return qobject_cast<TConsultaLista *>(model()); }
    // Columns of the query, with their widths and visibility applied.
    void SetColumnas(const QList<TColumnaGrilla> &columnas);
    // Logical columns in the order the user sees them.
    QList<int> ColumnasEnOrden() const;

    // A title click as the mouse gives it (exposed for the keyboard and tests).
    void ClicEnTitulo(int columna, bool conCtrl);
    void AplicarOrden();
    // Title colours: the sorted columns SelectedTitleColor, the rest ColorTitulos.
    void PintarTitulos();

    void AumentarLetra();
    void ReducirLetra();
    void LetraNormal();
    int TamanioLetra() const;

    int FilaActual() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void IrAFila(int fila);

    // Row colours of a window (state of the row), applied before the
    // current-row painting.
    std::function<void(const QModelIndex &, QStyleOptionViewItem &)> ColorearCelda;

signals:
    void EnterPresionado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_direccion = QStringLiteral("ASC");
    QStringList m_ordenados;
    bool m_ctrlAlPresionar = false;
};

// The current-row rule: the cells of the grid's current row get a silver
// background and a bold black font. For windows with a delegate of their own.
void PintarFilaActual(const TDBSortGrid *grilla, QStyleOptionViewItem &opcion, const QModelIndex &indice);

// The delegate every TDBSortGrid paints with: the window's colours, then the
// current-row rule (and, as every grid's, numbers aligned right). Any row
// may be the current one, so its cells are measured in the current row's bold.
class TDelegadoGrilla : public TDelegadoDeLectura {
public:
    explicit TDelegadoGrilla(TDBSortGrid *grilla);
    QStyleOptionViewItem Opcion(const QStyleOptionViewItem &base, const QModelIndex &indice) const override;

    // A plain text cell (no icon, tick, focus frame, line break or style
    // sheet) is painted here, with the style's background and the text
    // measured and drawn once; any other cell goes to the style as before.
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override;

private:
    TDBSortGrid *m_grilla;
    // The texts already laid out, per font (the grid's and the bold of its
    // current row): painting a row again costs no new shaping of its texts.
    struct TTextosDeLetra {
        QFont letra;
        QHash<QString, QStaticText> textos;
    };
    mutable QList<TTextosDeLetra> m_textos;
    const QStaticText &TextoPreparado(const QString &texto, const QFont &letra) const;
};

// Keeps the current row of a list across the reload that follows a dialog.
// One slot for the whole program: each save is restored before the next.
void GuardarPosicion(TDBSortGrid *grilla);
// Goes back to the saved row (the same record when it is still there, else
// the same position when the list is long enough) and frees the slot.
void RestaurarPosicion(TDBSortGrid *grilla);
