-- Cash entries and exits: the cash closing a row belongs to (set only from
-- outside the program; a row that has one can no longer change) and the
-- agency fixed expense an exit pays, looked up by expense and date.
ALTER TABLE ENTRADA_SALIDA ADD COLUMN idCierre INTEGER;
ALTER TABLE ENTRADA_SALIDA ADD COLUMN idGastoFijoEmpresa INTEGER;
CREATE INDEX IX_ENTRADA_SALIDA_GastoFijo ON ENTRADA_SALIDA(idGastoFijoEmpresa, Fecha);

-- Whether an entity's owner receipts print the agency's fees (null: no).
ALTER TABLE EntidadesRecaudadoras ADD COLUMN imprimeHonorarios SMALLINT;
