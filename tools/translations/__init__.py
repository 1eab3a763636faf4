"""Translation tables for every language folder."""
