-- The jacket file template, shipped as Data/Data.Z: a jacket file is a byte
-- copy of it holding one row of Jaquette. Column names keep their exact case.
-- Texts are UTF-8; the byte columns hold whole picture files (NULL when the
-- photo slot is empty). ligne5, ligne6 and ligne9 are kept for the format:
-- the program writes them empty (ligne9 holds at most 50 characters).
CREATE TABLE Jaquette (
    Ligne1  TEXT,
    ligne2  TEXT,
    ligne3  TEXT,
    ligne4  TEXT,
    ligne5  TEXT,
    ligne6  TEXT,
    ligne7  TEXT,
    Ligne8  TEXT,
    ligne9  TEXT,
    Ligne10 BLOB,
    Ligne11 BLOB,
    Ligne12 BLOB,
    Ligne13 BLOB,
    Ligne14 TEXT,
    Ligne15 TEXT,
    Ligne16 BLOB,
    Ligne17 BLOB,
    Ligne18 BLOB,
    Ligne19 BLOB
);
