#pragma once
// TGrillaAgenda: the grid both agendas list events and tasks in: fixed
// columns, a state icon in the "Estado" cell, placeholder rows painted money
// green, and the empty text shown in place of the grid while there are no
// rows. The caller keeps the rows; the grid shows texts and remembers each
// row's key.
#include "base/CapaVentanas.h"
#include <QTableWidget>

class QLabel;

class TGrillaAgenda : public QWidget {
    Q_OBJECT
public:
    enum class TIcono { Vencido, Pendiente, Finalizado, Otro, Defecto };
    struct TFila {
        QStringList celdas;
        TIcono icono = TIcono::Defecto;
        bool marcador = false;
    };
    TGrillaAgenda(const QStringList &columnas, const QString &textoVacio, QWidget *parent = nullptr);
    void Llenar(const QList<TFila> &filas);
    void SetTextoVacio(const QString &texto);
    void SetColumnaVisible(const QString &columna, bool visible);
    // The selected row, -1 when there is none.
    int FilaActual() const;
    void SetFilaActual(int fila);
    int Filas() const { return Tabla->rowCount(); }
    QString Texto(int fila, const QString &columna) const;
    QTableWidget *Tabla;
    QLabel *LVacio;
signals:
    void DobleClic();
    void SeleccionCambiada();

private:
    QStringList m_columnas;
};
