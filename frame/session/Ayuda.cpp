/*
 * Finds the link of a help code with one bound query; a missing row gives nullopt, unlike a row
 * with an empty link.
 */
#include "session/Ayuda.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "db/Consulta.h"

std::optional<QString> Ayuda::BuscarEnlace(const QString &codigo)
{
    TConsulta q(QStringLiteral("SELECT link FROM Ayuda WHERE codigo = :codigo"));
    q.Bind(QStringLiteral("codigo"), codigo).Exec();
    if (!q.Next()) return std::nullopt;
    return ComoTexto(q.Valor(0));
}

QString Ayuda::WebFabricante() { return Fabricante::UrlWeb(); }
