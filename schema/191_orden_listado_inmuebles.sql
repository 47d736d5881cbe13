-- The property list's order, the owner's name with the owner's key between
-- equal names, read straight from an index of the agency's persons: the
-- list's first page walks the persons in that order, each one's properties
-- by their keys, and stops once the page is full, whatever the agency
-- holds, where an order nothing served made the engine look up every
-- property's owner and sort them all before the first row. Nulls go first,
-- as the list's ascending order puts them. The index replaces the one by
-- name alone, whose searches it serves as well. Each person's properties,
-- and the agency's properties without an owner, which the list shows
-- first, are looked up by the agency and the owner together.
DROP INDEX IX_Personas_Nombre;
CREATE INDEX IX_Personas_Nombre ON Personas(idEmpresa, Nombre NULOS_PRIMERO, idPersona NULOS_PRIMERO);
CREATE INDEX IX_Inmuebles_EmpresaPropietario ON Inmuebles(idEmpresa, idPropietario);
