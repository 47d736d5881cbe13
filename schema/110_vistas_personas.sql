-- Owners and tenants: every column of the person plus the role's own id, one
-- row per person (a person owning several properties appears once). Every
-- property and every contract counts, archived or ended ones too: the roles
-- say who the agency has dealt with.
CREATE VIEW V_Propietarios AS
SELECT P.*, P.idPersona AS idPropietario
FROM Personas P
WHERE EXISTS (SELECT 1 FROM Inmuebles I WHERE I.idPropietario = P.idPersona);

CREATE VIEW V_Inquilinos AS
SELECT P.*, P.idPersona AS idInquilino
FROM Personas P
WHERE EXISTS (SELECT 1 FROM Alquileres A WHERE A.idInquilino = P.idPersona);
