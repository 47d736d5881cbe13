#include "clients/windows/ProfesionesABM.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>

TFProfesionesABM::TFProfesionesABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    DBEDescripcion->setMaxLength(50);
    CamposPanel->addRow(QStringLiteral("Profesión:"), DBEDescripcion);
}

void TFProfesionesABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Profesiones"));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de Profesiones"));
    NombreEntidad = QStringLiteral("Profesión");
    TituloListado = QStringLiteral("Listado de Profesiones");
    QTabla->Plantilla().SetSQL(QStringLiteral("SELECT idProfesion, descripcion FROM Profesiones\n"
                                              "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY descripcion"));
    DBSG->SetColumnas({{QStringLiteral("idProfesion"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                       {QStringLiteral("descripcion"), QStringLiteral("Profesión"), 300}});
    CamposBusqueda = {QStringLiteral("Descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Profesión")};
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idProfesion"));
    dbeCodigo->hide();
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    CamposObligatorios = QStringList{QStringLiteral("idProfesion"), QStringLiteral("descripcion")};
    uTabla.insertar = QStringLiteral(
        "INSERT INTO Profesiones (idProfesion, descripcion, fechaAlta, idUsuario, idEmpresa, estado) "
        "VALUES (:idProfesion, :descripcion, :fechaAlta, :idUsuario, :idEmpresa, :estado)");
    uTabla.modificar = QStringLiteral(
        "UPDATE Profesiones SET descripcion = :descripcion, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
        "WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa");
    uTabla.eliminar = QStringLiteral("DELETE FROM Profesiones WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa");
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}
