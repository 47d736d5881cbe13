-- The contract list's order, newest start first with the contract's key
-- between equal dates, read straight from an index of the agency's
-- contracts: its first page reads the contracts it shows and stops there,
-- whatever the agency holds, where an order nothing served made the engine
-- sort every contract before the first one could be shown. Nulls go first,
-- as the list's ascending order puts them, so the server reads the index
-- backwards for the descending order (and forwards for the ascending one).
CREATE INDEX IX_Alquileres_EmpresaInicio ON Alquileres(idEmpresa, fecha NULOS_PRIMERO, idAlquiler NULOS_PRIMERO);
