"""Level tools: mazes from their descriptions into level documents, and the map level."""
