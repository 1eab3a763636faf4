"""Sound tools: synthesised sound recipes encoded to mp3."""
