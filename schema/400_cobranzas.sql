-- Tenant collections. A condominium numbers its unit payments' receipts with
-- a series of its own.
ALTER TABLE CO_Consorcios ADD COLUMN NroSucursal INTEGER;
ALTER TABLE CO_Consorcios ADD COLUMN NroRecibo INTEGER;
