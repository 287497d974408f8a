// The SQL of both stores. Entries: one row per (table, name) with the best
// score; `seq` orders equal scores by when they were reached. Replays: the
// verified slot files with what their playback reached; one row per run
// (see RankingStore::AddReplay). Databases made before runs were told apart
// get the settings columns added and filled (store_migration.h); a copy of an
// earlier run found then keeps NULL settings, so it neither marks an entry
// nor stands in the way of the run key.
#pragma once

inline constexpr const char* kSqliteSchema[] = {
    "CREATE TABLE IF NOT EXISTS entries ("
    " tbl INTEGER NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " chara INTEGER NOT NULL, fps INTEGER NOT NULL, played TEXT NOT NULL, seq INTEGER NOT NULL,"
    " PRIMARY KEY (tbl, name))",
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (tbl, score DESC, seq)",
    "CREATE INDEX IF NOT EXISTS entries_seq ON entries (seq)",
    "CREATE TABLE IF NOT EXISTS replays ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, tbl INTEGER NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, chara INTEGER NOT NULL, frames INTEGER NOT NULL,"
    " hash TEXT NOT NULL, saved TEXT NOT NULL, bytes BLOB NOT NULL, invuln INTEGER, shot INTEGER)",
};

// SQLite has no ADD COLUMN IF NOT EXISTS: these run when the column is missing.
inline constexpr const char* kSqliteReplayColumns[][2] = {
    {"invuln", "ALTER TABLE replays ADD COLUMN invuln INTEGER"},
    {"shot", "ALTER TABLE replays ADD COLUMN shot INTEGER"},
};

// Both databases take these as they stand.
inline constexpr const char* kReplayIndexes[] = {
    "CREATE UNIQUE INDEX IF NOT EXISTS replays_run"
    " ON replays (tbl, chara, invuln, shot, frames, score, hash)",
    "CREATE INDEX IF NOT EXISTS replays_mark ON replays (tbl, name, score)",
};

// The rows still without settings, oldest first (their bytes are read one
// at a time).
inline constexpr const char* kUnsettledReplays =
    "SELECT id, tbl, chara, frames, score, hash FROM replays WHERE invuln IS NULL ORDER BY id";

// A write statement holds SQLite's write lock from its start, so the next
// `seq` read inside it cannot be taken twice.
inline constexpr const char* kSqliteSubmit =
    "INSERT INTO entries (tbl, name, score, chara, fps, played, seq)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT COALESCE(MAX(seq), 0) + 1 FROM entries))"
    " ON CONFLICT (tbl, name) DO UPDATE SET score = excluded.score, chara = excluded.chara,"
    " fps = excluded.fps, played = excluded.played, seq = excluded.seq"
    " WHERE excluded.score > entries.score";

// ?3, ?4: the default invulnerability and shot-power settings.
inline constexpr const char* kSqliteBest =
    "SELECT e.score, e.name, e.chara, e.fps, e.played,"
    " COALESCE((SELECT MIN(r.id) FROM replays r"
    "           WHERE r.tbl = e.tbl AND r.name = e.name AND r.score = e.score"
    "           AND r.chara = e.chara AND r.invuln = ?3 AND r.shot = ?4), 0)"
    " FROM entries e WHERE e.tbl = ?1 ORDER BY e.score DESC, e.seq ASC LIMIT ?2";

inline constexpr const char* kSqliteAddReplay =
    "INSERT INTO replays (tbl, name, score, chara, frames, hash, saved, bytes, invuln, shot)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
    " ON CONFLICT DO NOTHING RETURNING id";

inline constexpr const char* kSqliteSameRun =
    "SELECT id, name FROM replays WHERE tbl = ?1 AND chara = ?2 AND invuln = ?3 AND shot = ?4"
    " AND frames = ?5 AND score = ?6 AND hash = ?7";

// Settings for one row unless another row holds its run already.
inline constexpr const char* kSqliteSettle =
    "UPDATE replays SET invuln = ?2, shot = ?3 WHERE id = ?1 AND NOT EXISTS ("
    " SELECT 1 FROM replays o WHERE o.tbl = ?4 AND o.chara = ?5 AND o.invuln = ?2 AND o.shot = ?3"
    " AND o.frames = ?6 AND o.score = ?7 AND o.hash = ?8)";

inline constexpr const char* kSqliteRecentReplays =
    "SELECT id, tbl, name, score, chara, COALESCE(invuln, -1), COALESCE(shot, -1), frames, hash, saved"
    " FROM replays ORDER BY id DESC LIMIT ?1";

// Several processes may start on a new database at once: the schema is made
// under a transaction-wide advisory lock.
inline constexpr const char* kPostgresSchema[] = {
    "SELECT pg_advisory_xact_lock(1702017)",
    "CREATE SEQUENCE IF NOT EXISTS entries_seq",
    "CREATE TABLE IF NOT EXISTS entries ("
    " tbl INTEGER NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " chara INTEGER NOT NULL, fps INTEGER NOT NULL, played TEXT NOT NULL, seq BIGINT NOT NULL,"
    " PRIMARY KEY (tbl, name))",
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (tbl, score DESC, seq)",
    "CREATE TABLE IF NOT EXISTS replays ("
    " id BIGSERIAL PRIMARY KEY, tbl INTEGER NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, chara INTEGER NOT NULL, frames INTEGER NOT NULL,"
    " hash TEXT NOT NULL, saved TEXT NOT NULL, bytes BYTEA NOT NULL)",
    "ALTER TABLE replays ADD COLUMN IF NOT EXISTS invuln INTEGER",
    "ALTER TABLE replays ADD COLUMN IF NOT EXISTS shot INTEGER",
};

// One statement: PostgreSQL takes the row lock of a conflicting name and
// compares against the committed score, so no upload is lost or doubled.
inline constexpr const char* kPostgresSubmit =
    "INSERT INTO entries (tbl, name, score, chara, fps, played, seq)"
    " VALUES ($1, $2, $3, $4, $5, $6, nextval('entries_seq'))"
    " ON CONFLICT (tbl, name) DO UPDATE SET score = excluded.score, chara = excluded.chara,"
    " fps = excluded.fps, played = excluded.played, seq = excluded.seq"
    " WHERE excluded.score > entries.score";

inline constexpr const char* kPostgresBest =
    "SELECT e.score, e.name, e.chara, e.fps, e.played,"
    " COALESCE((SELECT MIN(r.id) FROM replays r"
    "           WHERE r.tbl = e.tbl AND r.name = e.name AND r.score = e.score"
    "           AND r.chara = e.chara AND r.invuln = $3 AND r.shot = $4), 0)"
    " FROM entries e WHERE e.tbl = $1 ORDER BY e.score DESC, e.seq ASC LIMIT $2";

inline constexpr const char* kPostgresAddReplay =
    "INSERT INTO replays (tbl, name, score, chara, frames, hash, saved, bytes, invuln, shot)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
    " ON CONFLICT DO NOTHING RETURNING id";

inline constexpr const char* kPostgresSameRun =
    "SELECT id, name FROM replays WHERE tbl = $1 AND chara = $2 AND invuln = $3 AND shot = $4"
    " AND frames = $5 AND score = $6 AND hash = $7";

inline constexpr const char* kPostgresSettle =
    "UPDATE replays SET invuln = $2, shot = $3 WHERE id = $1 AND NOT EXISTS ("
    " SELECT 1 FROM replays o WHERE o.tbl = $4 AND o.chara = $5 AND o.invuln = $2 AND o.shot = $3"
    " AND o.frames = $6 AND o.score = $7 AND o.hash = $8)";

inline constexpr const char* kPostgresRecentReplays =
    "SELECT id, tbl, name, score, chara, COALESCE(invuln, -1), COALESCE(shot, -1), frames, hash, saved"
    " FROM replays ORDER BY id DESC LIMIT $1";
