-- Condominium units: the key and the owner; the condominium register adds
-- the rest later.
CREATE TABLE CO_UnidadFuncional (
  idUnidadFuncional IDENTIDAD,
  idConsorcio INTEGER,
  numero INTEGER,
  ubicacion VARCHAR(50),
  idPropietario INTEGER REFERENCES Personas(idPersona)
);
CREATE INDEX IX_CO_UnidadFuncional_Propietario ON CO_UnidadFuncional(idPropietario);

-- Each agency reaches only its own rows on the shared server.
AISLAR CO_UnidadFuncional POR idPropietario EN Personas(idPersona);
