#include "contracts/windows/AlarmasABM.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>

TFAlarmasABM::TFAlarmasABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    DBEDescripcion->setMaxLength(50);
    CamposPanel->addRow(QStringLiteral("Descripción:"), DBEDescripcion);
}

void TFAlarmasABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de alarmas"));
    SetTitulo(QStringLiteral("Altas, bajas y modificaciones de alarmas"));
    NombreEntidad = QStringLiteral("Alarma");
    TituloListado = QStringLiteral("Listado de alarmas");
    QTabla->Plantilla().SetSQL(QStringLiteral("SELECT idAlarma, descripcion, idEmpresa FROM Alarmas\n"
                                              "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY Descripcion"));
    DBSG->SetColumnas({{QStringLiteral("idAlarma"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                       {QStringLiteral("descripcion"), QStringLiteral("Descripción"), 300},
                       // The row's company binds the delete's key.
                       {QStringLiteral("idEmpresa"), QString(), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Descripcion")};
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idAlarma"));
    dbeCodigo->hide();
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    CamposObligatorios = QStringList{QStringLiteral("idAlarma"), QStringLiteral("descripcion")};
    uTabla.insertar = QStringLiteral(
        "INSERT INTO Alarmas (idAlarma, descripcion, fechaAlta, idUsuario, idEmpresa, estado) "
        "VALUES (:idAlarma, :descripcion, :fechaAlta, :idUsuario, :idEmpresa, :estado)");
    uTabla.modificar = QStringLiteral(
        "UPDATE Alarmas SET descripcion = :descripcion, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
        "WHERE idAlarma = :OLD_idAlarma AND idEmpresa = :idEmpresa");
    uTabla.eliminar = QStringLiteral("DELETE FROM Alarmas WHERE idAlarma = :OLD_idAlarma AND idEmpresa = :idEmpresa");
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}
