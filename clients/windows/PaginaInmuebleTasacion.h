#pragma once
// TPaginaInmuebleTasacion: the "Tasación" tab of the property editor: the
// applicant (F7 from anywhere in the editor), the location picture, the
// appraisal values and the comparable properties; in 'D' the appraisal's
// preview, PDF and mail, which the editor produces (documento).
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class TDBZupelMemo;

class TPaginaInmuebleTasacion : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleTasacion(TDM_Inmuebles *dm, std::function<void(TAccionDocumento)> documento, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;
    // The applicant's mail as shown (empty when none).
    QString MailSolicitante() const;

    QTableView *DBSortGrid1;
    QLineEdit *DBMIdSolicitante;
    QLabel *LSolicitanteNombre, *LSolicitanteDireccion, *LSolicitanteTelefonos, *LSolicitanteMail, *IUbicacionTasacion;
    QLineEdit *EValorTasacion, *EValorRapidoTasacion;
    QComboBox *CBMonedaTasacion;
    QDateEdit *DTPFechaTasacion;
    TDBZupelMemo *DBMObsTasacion;
    QToolButton *BAgregarComparable, *BModificarComparable, *BEliminarComparable, *BBuscarSolicitante, *BCargarUbicacion,
        *BEliminarUbicacion;
    QToolBar *TBTasacion;
    QAction *AAgregarInmuebleComparable, *AModificarInmuebleComparable, *AVerDetallesInmuebleComparable,
        *AEliminarInmuebleComparable, *ABuscarSolicitante, *ACargarUbicacion, *AEliminarUbicacion, *AImprimirTasacion,
        *ADescargarTasacion, *AEnviarTasacionPorMail;
    void AAgregarInmuebleComparableExecute();
    void AModificarInmuebleComparableExecute();
    void AVerDetallesInmuebleComparableExecute();
    void AEliminarInmuebleComparableExecute();
    void ABuscarSolicitanteExecute();
    void DBMIdSolicitanteExit();
    void ACargarUbicacionExecute();
    void AEliminarUbicacionExecute();
    void AImprimirTasacionExecute();
    void ADescargarTasacionExecute();
    void AEnviarTasacionPorMailExecute();

private:
    void CrearAcciones();
    QWidget *CrearSolicitante(QWidget *padre);
    QWidget *CrearUbicacion(QWidget *padre);
    QWidget *CrearValores(QWidget *padre);
    QWidget *CrearComparables();
    void MostrarValores();
    void MostrarSolicitante(const std::optional<TPersona> &persona);
    void MostrarUbicacionTasacion();
    void EditarComparable(QChar modo);

    std::function<void(TAccionDocumento)> m_documento;
};
