#pragma once
// TFMensajesDeVarentis: the maker's notices for the current company, newest
// first; clicking one shows its whole text and its link.
#include "base/CapaVentanas.h"
#include "session/AvisosVarentis.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TEtiquetaEnlace;

class TFMensajesDeVarentis : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFMensajesDeVarentis(QWidget *parent = nullptr);
    // Reads the notices of the current company.
    void Inicializar();

    QLabel *LEncabezado;
    QTableWidget *DBSG;
    QWidget *panelABM;
    QLabel *LTitulo;
    QPlainTextEdit *DBMemo;
    TEtiquetaEnlace *DBText1;
    QAction *AContacto;

    void DBSGCellClick(int fila);
    void ICruz1Click();
    void DBText1Click();
    void AContactoExecute();

private:
    QList<TAvisoVarentis> m_avisos;
    int m_actual = -1;
};
